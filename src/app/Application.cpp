#include "app/Application.h"

int zv::app::runApplication(int, char**)
{
    return 0;
}

/*
 * Program entry that returns the exit code of runApplication.
 */
#include "app/Application.h"

int main(int argc, char** argv) {
    return zv::app::runApplication(argc, argv);
}

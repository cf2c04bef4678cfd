#pragma once

namespace zv::app {

// The whole program: options, fonts, single instance, skin, main window, event loop, shutdown.
int runApplication(int argc, char** argv);

} // namespace zv::app

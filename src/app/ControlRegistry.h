#pragma once

namespace zv::app {

// Registers the program's own control classes with the UI layer's control factory, before the
// first window is built. Each feature adds its classes here.
void registerControlClasses();

} // namespace zv::app

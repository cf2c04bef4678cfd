#pragma once
// One running instance per session: the first start owns the service name on the session bus;
// a later start asks the owner to come to the front and ends.

namespace zv::app {

enum class InstanceRole {
    Primary,   // this process owns the name
    Secondary, // another process owns it and was asked to come forward
    NoBus,     // no session bus: run alone, without the single-instance guard
};

InstanceRole claimSingleInstance();

} // namespace zv::app

#include "app/Notices.h"

#include "devices/ZentroviUSBDevice.h"
#include "ui/Resource.h"

#include <memory>

namespace zv::app {

void Notice(QWidget* inWindow, const char* key, const QStringList& args, zv::ui::NoticeKind kind) {
    QString text = zv::ui::CResourceManager::Instance().GetText(QString::fromLatin1(key));
    // Arguments are names the user chose: filled in one pass, so a "%1" in a name stays as typed.
    switch (args.size()) {
    case 0: break;
    case 1: text = text.arg(args[0]); break;
    case 2: text = text.arg(args[0], args[1]); break;
    default: text = text.arg(args[0], args[1], args[2]); break;
    }
    zv::ui::ShowNotice(inWindow, text, kind);
}

void NoticeWritten(zv::devices::CZentroviUSBDevice& device) {
    // The kind's name ("mouse", "HD", ...) is also the language key of its display name.
    auto tell = [d = &device] {
        Notice(d, "notice_written_text", {zv::ui::CResourceManager::Instance().GetText(d->KindName())});
    };
    if (!device.WritesPending()) return tell();
    // "Written" only once the device took it; a refusal has told its own notice by then.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(&device, &zv::devices::CZentroviUSBDevice::writesSettled, &device,
                             [once, tell](bool failed) {
                                 QObject::disconnect(*once);
                                 if (!failed) tell();
                             });
}

void NoticeSaved(zv::devices::CZentroviUSBDevice& device) {
    Notice(&device, "notice_saved_text", {zv::ui::CResourceManager::Instance().GetText(device.KindName())});
}

} // namespace zv::app

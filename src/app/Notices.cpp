#include "app/Notices.h"

#include "devices/ZentroviUSBDevice.h"
#include "ui/Resource.h"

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
    Notice(&device, "notice_written_text", {zv::ui::CResourceManager::Instance().GetText(device.KindName())});
}

void NoticeSaved(zv::devices::CZentroviUSBDevice& device) {
    Notice(&device, "notice_saved_text", {zv::ui::CResourceManager::Instance().GetText(device.KindName())});
}

} // namespace zv::app

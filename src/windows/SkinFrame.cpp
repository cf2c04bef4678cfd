/*
 * Shows the skin chooser as a pop-up placed under an anchor widget. Clicks change tabs or announce
 * a new background image or colour to every listener through the SkinObserver singleton. A preset
 * image or a reset is also written to the skin record file. A custom picture is checked, decoded
 * at no more than 4K size and saved as one PNG in the user data folder before it is announced. The
 * frame closes itself when it loses the focus, except while a file is being chosen.
 */
#include "windows/SkinFrame.h"

#include "common/AppPaths.h"
#include "profiles/JsonFile.h"
#include "ui/Controls.h"
#include "windows/MsgWnd.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QScreen>

#include <json/json.h>

namespace zv::windows {

using namespace zv::ui;

namespace {

// Returns an empty string when the dialog is cancelled or nothing is selected, otherwise the first
// selected path.
QString defaultFileChooser(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("(*.png) (*.png)"), QStringLiteral("(*.*) (*)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// Tests can replace this through SetFileChooser; a null chooser restores the dialog.
CSkinFrame::FileChooser g_chooser = defaultFileChooser;

// The largest background worth keeping: a 4K screen.
constexpr int kKeptWidth = 3840;
constexpr int kKeptHeight = 2160;

} // namespace

// A function-local static: built on first use and shared by every caller.
SkinObserver& SkinObserver::Instance() {
    static SkinObserver observer;
    return observer;
}

std::filesystem::path SkinRecordFile() {
    return zv::paths::userDataDir() / "main.ini";
}

// Stores {"SKINIMAGE": {"FLAGS": flags, "IMAGE": image}} as JSON and returns whether WriteJson
// succeeded. Notify writes "1" for a preset image and "0" for a reset; colours and custom pictures
// are not recorded.
bool WriteSkinRecord(const QString& flags, const QString& image) {
    Json::Value root(Json::objectValue);
    root["SKINIMAGE"]["FLAGS"] = flags.toStdString();
    root["SKINIMAGE"]["IMAGE"] = image.toStdString();
    return zv::json::WriteJson(SkinRecordFile(), root);
}

// Returns the saved copy's path, or an empty string with a text key in errorKey when errorKey is
// not null. The checks run cheapest first: existence, byte size, header size, then decoding.
QString PrepareCustomBackground(const QString& file, QString* errorKey) {
    auto fail = [errorKey](const char* key) {
        if (errorKey) *errorKey = QString::fromLatin1(key);
        return QString();
    };
    const QFileInfo info(file);
    if (!info.isFile()) return fail("skin_custom_not_image");
    if (info.size() > kMaxPictureBytes) return fail("skin_custom_too_large");
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    // The size comes from the header: a huge picture is refused before anything is decoded.
    const QSize size = reader.size();
    // When the header gives no size these limits are skipped and only decoding decides.
    if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
                           qint64(size.width()) * size.height() > kMaxPicturePixels))
        return fail("skin_custom_too_large");
    if (!reader.canRead()) return fail("skin_custom_not_image");
    // Read at most at the kept size: a large picture is scaled while it is decoded.
    if (size.isValid() && (size.width() > kKeptWidth || size.height() > kKeptHeight))
        reader.setScaledSize(size.scaled(kKeptWidth, kKeptHeight, Qt::KeepAspectRatio));
    // This Qt limit, in megabytes, holds for every QImageReader in the process, not just this one.
    QImageReader::setAllocationLimit(512);
    const QImage image = reader.read();
    // A header of 5000x2000 that passes the limits is decoded at 3840x1536, keeping its shape
    // inside 3840x2160.
    if (image.isNull()) return fail("skin_custom_not_image");
    const std::filesystem::path folder = zv::paths::userDataDir() / "skin";
    std::error_code ec;
    // A failure here is ignored; it shows up as the save failing below.
    std::filesystem::create_directories(folder, ec);
    const QString target = QString::fromStdString((folder / "custom_background.png").string());
    const QString temporary = target + QStringLiteral(".tmp");
    // The image is saved to a temporary file first, so a failed save leaves the previous
    // background in place. The old file is removed because QFile::rename does not overwrite an
    // existing one.
    if (!image.save(temporary, "PNG")) return fail("skin_custom_not_saved");
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        return fail("skin_custom_not_saved");
    }
    return target;
}

CSkinFrame::CSkinFrame(QWidget* owner, QWidget* anchor) : m_owner(owner), m_anchor(anchor) {}

// Returns null and frees the frame if the skin cannot be created. Otherwise the frame deletes
// itself after closing, takes the owner's DPI when the owner is a WindowImplBase, and is shown at
// the anchor.
CSkinFrame* CSkinFrame::Open(QWidget* owner, QWidget* anchor) {
    auto* frame = new CSkinFrame(owner, anchor);
    if (!frame->Create(owner, QStringLiteral("skinframe"))) {
        delete frame;
        return nullptr;
    }
    frame->m_deleteOnFinal = true;
    frame->setWindowFlag(Qt::Tool, true);
    frame->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (auto* wnd = qobject_cast<WindowImplBase*>(owner)) frame->SetDPI(wnd->GetDPI());
    frame->PlaceAtAnchor();
    frame->ShowWindow(true, true);
    return frame;
}

void CSkinFrame::SetFileChooser(FileChooser chooser) {
    g_chooser = chooser ? chooser : defaultFileChooser;
}

void CSkinFrame::InitWindow() {}

// Right-aligns the frame with the anchor and puts it just below it. An anchor at (100,50), 40x30,
// and a 200-wide frame give x = 139+1-200 = -60 and y = 80.
void CSkinFrame::PlaceAtAnchor() {
    if (!m_anchor) return;
    const QRect r(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size());
    move(r.right() + 1 - width(), r.bottom() + 1);
}

void CSkinFrame::ChooseCustomPicture() {
    // The dialog and a report take the focus; that is no reason to close under them.
    m_choosing = true;
    // The owner is the dialog's parent while it still exists; otherwise the frame is.
    const QString file = g_chooser(m_owner ? m_owner.data() : this);
    if (!file.isEmpty()) { // cancelled: no change
        QString error;
        const QString copy = PrepareCustomBackground(file, &error);
        if (copy.isEmpty())
            CMsgWnd::Tell(m_owner ? m_owner.data() : this, error);
        else
            SkinObserver::Instance().Broadcast({false, 0, copy});
    }
    m_choosing = false;
}

void CSkinFrame::Notify(TNotifyUI& msg) {
    if (msg.sType != QLatin1String(msgtype::click)) return;
    const QString name = msg.SenderName();
    if (name == QLatin1String("skin_color")) {
        SelectItem(FindControl(QStringLiteral("skin_tab")), 1, false);
        SetSelected(FindControl(QStringLiteral("skin_color")), true, false);
    } else if (name == QLatin1String("skin_image")) {
        SelectItem(FindControl(QStringLiteral("skin_tab")), 0, false);
        SetSelected(FindControl(QStringLiteral("skin_image")), true, false);
    } else if (name == QLatin1String("skin_image_btn")) {
        const QString image = GetBkImage(msg.pSender);
        SkinObserver::Instance().Broadcast({false, 0, image});
        WriteSkinRecord(QStringLiteral("1"), image);
    } else if (name == QLatin1String("skin_color_btn")) {
        SkinObserver::Instance().Broadcast({true, GetBkColor(msg.pSender), {}});
    } else if (name == QLatin1String("skin_reset")) {
        const QString image = QString::fromLatin1(kDefaultBackground);
        SkinObserver::Instance().Broadcast({false, 0, image});
        WriteSkinRecord(QStringLiteral("0"), image);
    } else if (name == QLatin1String("skin_Custom")) {
        ChooseCustomPicture();
    }
}

LRESULT CSkinFrame::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    // wParam 0 means the window was deactivated. IsClosed keeps a second deactivation from closing
    // the frame twice.
    if (uMsg == WM_ACTIVATE && wParam == 0 && !m_choosing && !IsClosed()) {
        // Gone as soon as it loses the focus.
        bHandled = true;
        Close(IDCANCEL);
        return 0;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam, bHandled);
}

void CSkinFrame::OnFinalMessage() {
    // Only frames made by Open set this flag, so a frame built any other way is not deleted here.
    if (m_deleteOnFinal) deleteLater();
}

} // namespace zv::windows

#pragma once
// The skin pop-up: preset background pictures and colours for the main window, a picture of the
// user's own, and the way back to the default. Changes go to every registered receiver through
// SkinObserver; the preset and default pictures are also recorded in "main.ini".

#include "ui/Window.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <filesystem>

namespace zv::windows {

struct SkinChangedParam {
    bool colour = false;       // true: a background colour, false: a background picture
    std::uint32_t bkColor = 0; // 0xAARRGGBB
    QString bkImage;           // a skin-relative picture or a file path
};

// The observer side: receivers connect to skinChanged.
class SkinObserver : public QObject {
    Q_OBJECT
public:
    static SkinObserver& Instance();
    void Broadcast(const SkinChangedParam& param) { Q_EMIT skinChanged(param); }
Q_SIGNALS:
    void skinChanged(const zv::windows::SkinChangedParam& param);
};

inline constexpr const char* kDefaultBackground = "common/background.png";

// "main.ini" in the user data folder.
std::filesystem::path SkinRecordFile();
bool WriteSkinRecord(const QString& flags, const QString& image);

// Pictures larger than this on either side or in area are refused.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPicturePixels = 64LL * 1024 * 1024;
inline constexpr qint64 kMaxPictureBytes = 100LL * 1024 * 1024;
// A picture of the user's own, checked and copied at a sensible size into the user data folder
// (the original may move later). Returns the copy's path; empty with `errorKey` set (a language
// key) when the file is not a picture, is too large or cannot be copied.
QString PrepareCustomBackground(const QString& file, QString* errorKey = nullptr);

class CSkinFrame : public zv::ui::WindowImplBase {
    Q_OBJECT
public:
    // `anchor` is the owner's skin button: the pop-up opens below it, right edges aligned.
    CSkinFrame(QWidget* owner, QWidget* anchor);

    QString GetSkinFile() override { return QStringLiteral("skin.xml"); }
    QString GetWindowClassName() const override { return QStringLiteral("skinframe"); }
    void InitWindow() override;
    void Notify(zv::ui::TNotifyUI& msg) override;
    zv::ui::LRESULT HandleMessage(zv::ui::UINT uMsg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam,
                                  bool& bHandled) override;
    void OnFinalMessage() override;

    // Opens the pop-up at its anchor (heap object, deletes itself when closed).
    static CSkinFrame* Open(QWidget* owner, QWidget* anchor);
    void PlaceAtAnchor();
    // The file dialog of "skin_Custom"; tests replace it. Empty: cancelled.
    using FileChooser = QString (*)(QWidget* parent);
    static void SetFileChooser(FileChooser chooser);

private:
    void ChooseCustomPicture();

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_anchor;
    bool m_choosing = false;
    bool m_deleteOnFinal = false;
};

} // namespace zv::windows

Q_DECLARE_METATYPE(zv::windows::SkinChangedParam)

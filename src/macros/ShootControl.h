#pragma once
// The mouse page's recoil panel: four guns, thirty bullets each, one bullet edited at a time. The
// patterns live only in the gun documents: every display reads the user copy afresh and every
// field edit is written to it at once; the panel keeps no more than the selections.

#include "macros/ShootData.h"

#include <QPointF>
#include <QWidget>

#include <array>
#include <filesystem>
#include <vector>

namespace zv::macros {

class CShootControlUI : public QWidget {
    Q_OBJECT
public:
    explicit CShootControlUI(QWidget* parent = nullptr);

    void SetUserFolder(const std::filesystem::path& folder) { m_userFolder = folder; }
    void SetFactoryFolder(const std::filesystem::path& folder) { m_factoryFolder = folder; }
    const std::filesystem::path& UserFolder() const { return m_userFolder; }
    std::filesystem::path UserDocument(int gun) const { return m_userFolder / ShootDocumentName(gun); }

    // Finds the controls and restores the user copies that are missing or broken.
    void InitShootPanel();
    void SelectGun(int gun);
    void SelectBullet(int bullet);
    void ShowBullet();
    // The fields into the selected gun's document; false when it could not be written.
    bool SaveBullet();
    CopyResult ResetGun(int gun);
    CopyResult ImportGun(const std::filesystem::path& path);
    CopyResult ExportGun(const std::filesystem::path& path) const;
    void ShowHorizontalDirection();
    void ShowVerticalDirection();

    int SelectedGun() const { return m_gun; }
    int SelectedBullet() const { return m_bullet; }
    int GunCount() const { return m_gunCount; }
    int BulletCount() const { return m_bulletCount; }

    enum ControlId {
        kGunOption0,
        kImport,
        kExport,
        kSave,
        kReset,
        kImageSwitch,
        kEditLayout,
        kIndexLabel,
        kPrev,
        kNext,
        kBulletOption0,
        kXCheck,
        kYCheck,
        kXEdit,
        kYEdit,
        kDelayEdit,
        kControlCount
    };
    QWidget* Control(ControlId id) const { return m_controls[id]; }

    // Where the pattern preview has each bullet (the mouse's path, bullet by bullet).
    const std::vector<QPointF>& PreviewPath() const { return m_path; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* option(const char* prefix, int i) const;
    void showPattern(const Json::Value& doc);
    void paintPattern(QWidget* view);

    std::filesystem::path m_userFolder;
    std::filesystem::path m_factoryFolder;
    std::array<QWidget*, kControlCount> m_controls{};
    QWidget* m_patternView = nullptr; // optional: the selected gun's path drawn beside its picture
    std::vector<QPointF> m_path;
    int m_gun = 0;
    int m_bullet = -1;
    int m_gunCount = kGunCount;
    int m_bulletCount = kBulletCount;
};

} // namespace zv::macros

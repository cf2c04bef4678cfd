// Every text key that the shipped skins and factory documents use has an English and a Chinese
// text, so no screen ever shows a bare key.
#include "profiles/KeyCodes.h"
#include "ui/Resource.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QXmlStreamReader>

#include <vector>

namespace {

const QString kSource = QStringLiteral(ZENTROVI_SOURCE_DIR);

// The keys of one skin file, by the binding rules of the UI layer: texts, titles and
// placeholders unless the control is marked "notext" (or is an edit's own text), tool tips always.
QSet<QString> skinKeys(const QString& path) {
    struct Frame {
        QString cls;
        bool notext = false;
        QStringList texts, tips;
    };
    QSet<QString> keys;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return keys;
    QXmlStreamReader xml(&f);
    std::vector<Frame> frames;
    QString property;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"widget" || name == u"action")
                frames.push_back({xml.attributes().value(QLatin1String("class")).toString(), false, {}, {}});
            else if (name == u"property" || name == u"attribute")
                property = xml.attributes().value(QLatin1String("name")).toString();
            else if (name == u"bool" && property == u"notext" && !frames.empty())
                frames.back().notext = xml.readElementText() == u"true";
            else if (name == u"string" && !frames.empty()) {
                const QString value = xml.readElementText();
                if (value.isEmpty()) continue;
                if (property == u"toolTip")
                    frames.back().tips << value;
                else if (property == u"placeholderText" || property == u"title" ||
                         (property == u"text" && frames.back().cls != u"QLineEdit"))
                    frames.back().texts << value;
            }
        } else if (xml.isEndElement() && (name == u"widget" || name == u"action") && !frames.empty()) {
            Frame& top = frames.back();
            for (const QString& k : top.tips) keys.insert(k);
            if (!top.notext)
                for (const QString& k : top.texts) keys.insert(k);
            frames.pop_back();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return keys;
}

// The "LightName" keys of the light mode and area lists.
QSet<QString> lightNameKeys() {
    QSet<QString> keys;
    QFile f(kSource + QStringLiteral("/DefaultData/default_light.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    for (const char* list : {"DefaultLightName", "AreaLightName"}) {
        EXPECT_FALSE(root.value(QLatin1String(list)).toArray().isEmpty()) << list;
        for (const QJsonValue& perIndex : root.value(QLatin1String(list)).toArray())
            for (const QJsonValue& entry : perIndex.toArray())
                keys.insert(entry.toObject().value(QStringLiteral("LightName")).toString());
    }
    return keys;
}

} // namespace

TEST(ShippedTexts, EveryKeyOfTheSkinsAndLightListsHasEnglishAndChineseTexts) {
    QSet<QString> keys = lightNameKeys();
    // The names a key assignment shows in the key list.
    for (const std::string& k : zv::keys::AllNameKeys()) keys += QString::fromStdString(k);
    for (const char* k : {"message_text_6", "message_text_7", "message_text_16", "message_text_17"})
        keys += QString::fromLatin1(k);
    QDirIterator it(kSource + QStringLiteral("/skin"), {QStringLiteral("*.ui")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) keys += skinKeys(it.next());
    ASSERT_TRUE(keys.contains(QStringLiteral("menu_exit"))) << "the skin reader found nothing";
    ASSERT_TRUE(keys.contains(QStringLiteral("light_mode_music")));

    for (const char* file : {"lan_en.ts", "lan_cn.ts"}) {
        QHash<QString, QString> texts;
        ASSERT_TRUE(zv::ui::CResourceManager::ReadLanguageFile(
            kSource + QStringLiteral("/skin/lang/") + QLatin1String(file), texts))
            << file;
        for (const QString& key : keys)
            EXPECT_FALSE(texts.value(key).isEmpty()) << file << " has no text for " << key.toStdString();
    }
}

// Qt drops every rule after a block that does not close, silently: a style sheet assembled from
// several panels' parts must keep its blocks flat and closed.
TEST(ShippedStyleSheet, EveryBlockClosesBeforeTheNextOpens) {
    QFile f(kSource + QStringLiteral("/skin/style.qss"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    int depth = 0, line = 1;
    bool comment = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') ++line;
        if (comment) {
            if (c == u'*' && i + 1 < text.size() && text[i + 1] == u'/') comment = false, ++i;
            continue;
        }
        if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            comment = true;
            ++i;
        } else if (c == u'{') {
            ASSERT_EQ(depth, 0) << "a block opens inside another at line " << line;
            ++depth;
        } else if (c == u'}') {
            ASSERT_EQ(depth, 1) << "a block closes that never opened at line " << line;
            --depth;
        }
    }
    EXPECT_FALSE(comment) << "a comment never ends";
    EXPECT_EQ(depth, 0) << "the last block never closes";
}

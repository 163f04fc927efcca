// Steps the page tests share: a window opened on a card of a unit, keys and clicks on a control,
// what a list shows and where a control sits, the key lines of a saved file, and a picture of the
// window kept for people to look at.
#pragma once
#include "settings_window_fixture.h"
#include "skin/ryx_combo_box.h"

#include <QDir>
#include <QImage>

#include <map>
#include <sstream>

namespace korvi::test {

inline std::unique_ptr<CSettingsDlg> OpenOn(Card& card, Ui& ui, DeviceUnit unit, const CSettingsRecord& record)
{
    card.model = unit == DeviceUnit::KX1 ? SettingsWindowOwner::kModelKX1 : SettingsWindowOwner::kModelKX2;
    card.Write(card.Pcm(), record, unit);
    return Open(card, ui);
}

inline void Key(CWnd& control, Qt::Key key)
{
    control.SetFocus();
    QTest::keyClick(control.Widget(), key);
    QApplication::processEvents();
}

inline void ClickAt(CWnd& control, QPoint at)
{
    QTest::mouseClick(control.Widget(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// The text of the list's selected entry; "-" when nothing is selected.
inline QString Shown(CRYXComboBox& list)
{
    QString text;
    const int selection = list.GetCurSel();
    if (selection >= 0)
        list.GetLBText(selection, text);
    return text.isEmpty() ? QStringLiteral("-") : text;
}

inline CRect Place(CWnd& control)
{
    CRect r;
    control.GetRectInParent(&r);
    return r;
}

// key -> value of every line of a settings file.
inline std::map<std::string, std::string> KeyLines(const std::filesystem::path& file)
{
    std::map<std::string, std::string> lines;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (const auto equals = line.find('='); equals != std::string::npos)
            lines[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return lines;
}

// The keys whose lines differ between two files, including lines only one of them has.
inline std::vector<std::string> ChangedKeys(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after)
{
    std::vector<std::string> changed;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        if (old == before.end() || old->second != value)
            changed.push_back(key);
    }
    for (const auto& [key, value] : before) {
        if (!after.count(key))
            changed.push_back(key);
    }
    return changed;
}

// <build>/screenshots/settings_<page>_<language>.png
inline bool KeepScreenshot(CSettingsDlg& dlg, const QString& page, LANGID language)
{
    QApplication::processEvents();
    const QImage picture = dlg.Widget()->grab().toImage();
    const QString kept = QStringLiteral(KORVI_BINARY_DIR "/screenshots");
    QDir().mkpath(kept);
    return picture.save(QStringLiteral("%1/settings_%2_%3.png").arg(kept, page).arg(language));
}

}  // namespace korvi::test

// What the pages with controls share: the settings window's background shows through the page and
// its labels, separator lines are painted in the page's grey, texts come from the page's own table
// in the interface language, and an ON/OFF setting is a pair of radio buttons with captions.
#pragma once
#include "settings_ui/settings_page.h"
#include "settings_ui/settings_texts.h"
#include "skin/ryx_skin_button.h"
#include "skin/ryx_static_trans.h"

#include <span>
#include <string_view>
#include <vector>

// Two 19 x 19 auto radio buttons, the first starting its group, captioned "ON" and "OFF" in every
// language.
class COnOffPair {
public:
    // Binds the radios and captions of the page's template and gives them their looks.
    void Bind(CWnd* page, UINT onId, UINT offId, UINT onCaptionId, UINT offCaptionId);
    // Checks one radio and unchecks the other.
    void Set(bool on);
    bool IsOn() { return m_on.GetCheck() != 0; }
    bool IsOff() { return m_off.GetCheck() != 0; }
    void Enable(bool enable);
    void Show(bool show);
    // Captions 50 x 15 and radios 19 x 19 at their top-left corners.
    void Place(CPoint onCaption, CPoint offCaption, CPoint onRadio, CPoint offRadio);

    CRyxSkinButton m_on;
    CRyxSkinButton m_off;
    CRyxStaticTrans m_onCaption;
    CRyxStaticTrans m_offCaption;
};

class CSettingsFormPage : public CSettingsPage {
public:
    // A 1-pixel line from x1 to x2 (exclusive) at y.
    struct Separator {
        int x1;
        int x2;
        int y;
    };
    const std::vector<Separator>& Separators() const { return m_separators; }

protected:
    CSettingsFormPage(UINT templateId, korvi::settings_ui::SettingsPageHost& window,
                      std::initializer_list<const char*> keptKeys, std::span<const korvi::settings_ui::KeyText> texts);

    // The page's text for `key` in the interface language; empty when its table lacks it.
    QString Text(std::string_view key) const;

    // Headings: bold, 17 pixels; labels: 16 pixels; both light grey.
    static void StyleTitle(CRyxStaticTrans& label);
    static void StyleLabel(CRyxStaticTrans& label);
    // The number next to a slider: orange on near-black, underlined.
    static void StyleValue(CRyxStaticTrans& label);

    void SetSeparators(std::vector<Separator> lines);
    // Drop-down lists draw only their selection's text: the page paints each visible one's arrow
    // (bitmap 259, 18 x 22) at its right end.
    void SetListArrows(std::vector<CWnd*> lists);

    CBrush* OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor) override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override;

private:
    std::span<const korvi::settings_ui::KeyText> m_texts;
    std::vector<Separator> m_separators;
    std::vector<CWnd*> m_arrowLists;
    CBitmap m_bmpListArrow;
    CBrush m_brushHollow;
};

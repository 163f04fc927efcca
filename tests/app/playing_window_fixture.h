// The started main window with a list of generated clips, one row each, for the tests that play
// them: the transport's and the picture's.
#pragma once
#include "main_window_fixture.h"
#include "media_test_support.h"
#include "platform/media/audio_output.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <vector>

namespace korvi::test {

class PlayingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same output on machines with and without a sound card.
        korvi::media::SetAudioOutputFactory([] { return gst_element_factory_make("fakeaudiosink", nullptr); });
    }
    void TearDown() override { korvi::media::SetAudioOutputFactory({}); }

    // Runs `check` on the started window whose list holds one row per file, in order, each named
    // by `names` where given and by the file's own name otherwise.
    void WithRows(const std::vector<std::filesystem::path>& files, const std::function<void(CKorviPlayerDlg&)>& check,
                  const std::vector<QString>& names = {})
    {
        ObservedMainWindow window(env.Services());
        RunStartup(window, env, [&] {
            for (size_t i = 0; i < files.size(); ++i) {
                const QString path = QString::fromStdString(files[i].string());
                const QString name = i < names.size() ? names[i] : QString::fromStdString(files[i].filename().string());
                window.m_listRecordings.InsertItem(static_cast<int>(i), QStringList{name, {}, {}, "0", path});
            }
            check(window);
            window.StopPlayback();
        });
    }

    // As a user's double-click: its first click selects the row.
    static void DoubleClick(CKorviPlayerDlg& window, int row)
    {
        window.m_listRecordings.ClearSelection();
        window.m_listRecordings.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        NMITEMACTIVATE item;
        item.hdr.idFrom = korvi::app::IDC_RECORDINGS_LIST;
        item.hdr.code = NM_DBLCLK;
        item.iItem = row;
        LRESULT result = 0;
        window.OnListDblClk(&item.hdr, &result);
    }
    static int State(CKorviPlayerDlg& window)
    {
        CDShowGraph* graph = window.m_player.GetGraph();
        return graph ? graph->GetState() : -1;
    }

    Environment env;
};

}  // namespace korvi::test

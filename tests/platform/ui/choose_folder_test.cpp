// The folder chooser of the modal host: Qt's dialog for the program, answers from a script in tests.
#include "platform/ui/cwnd.h"
#include "platform/ui/modal_host.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Runs `answer` on the folder dialog once it is on screen. A dialog that never appears, or that
// the answer leaves open, is rejected after a few seconds so that a failing test ends. The test
// keeps the returned timer while it asks.
std::unique_ptr<QTimer> AnswerFolderDialog(std::function<void(QFileDialog&)> answer)
{
    // The caller keeps the timer while the host's modal call runs. That call's event loop is what
    // fires the timer.
    auto timer = std::make_unique<QTimer>();
    QTimer* poll = timer.get();
    // The counter and the flag are shared, because the lambda that uses them is copied into the
    // connection and outlives this function.
    auto ticks = std::make_shared<int>(0);
    auto answered = std::make_shared<bool>(false);
    // The timer is the connection's context, so the connection goes away when the caller drops the
    // timer.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ticks, answered, answer] {
        // The cast gives null for any modal widget that is not a file dialog, and for none at all.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The answer runs on the first tick that finds the dialog. Polling stops once the dialog
        // has gone, and otherwise each tick counts toward the limit.
        if (dialog && !*answered) {
            *answered = true;
            answer(*dialog);
        } else if (!dialog && *answered) {
            poll->stop();
        } else if (++*ticks > 300) {
            ADD_FAILURE() << (*answered ? "the folder dialog stayed open" : "no folder dialog appeared");
            // Rejecting lets the modal call return, so the test ends instead of hanging.
            if (dialog)
                dialog->reject();
            poll->stop();
        }
    });
    poll->start(10);
    return timer;
}

}  // namespace

TEST(ChooseFolder, QtAsksForAFolderOverItsOwnerAndGivesItsAbsolutePath)
{
    korvi::test::TempDir dir;
    std::filesystem::create_directories(dir / "Recordings");
    const QString recordings = QString::fromStdString((dir / "Recordings").string());

    CWnd owner;
    // The owner is needed to check the dialog's parent widget.
    ASSERT_TRUE(owner.CreateEx(WS_POPUP | WS_CAPTION, CRect(0, 0, 300, 200), nullptr, 0, "Owner"));
    korvi::ui::QtModalHost host;

    struct Case {
        bool accept;
        QString expected;
    };
    // Accepting gives the absolute path of Recordings, and rejecting gives a null QString.
    const Case cases[] = {{true, recordings}, {false, QString()}};
    for (const auto& c : cases) {
        // Each case starts a fresh poll, which stops on its own once that case's dialog closes.
        const auto poll = AnswerFolderDialog([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Please select the folder.");
            EXPECT_EQ(dialog.parentWidget(), owner.Widget());
            EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
            if (!c.accept) {
                dialog.reject();
                return;
            }
            // The name chosen here is relative to the directory, and the host returns it as an
            // absolute path.
            dialog.setDirectory(QString::fromStdString(dir.path().string()));
            dialog.selectFile("Recordings");
            // QFileDialog declares accept protected, so it is called through QDialog's public
            // accept, which still reaches QFileDialog's override by virtual dispatch.
            static_cast<QDialog&>(dialog).accept();  // as the Choose button does
        });
        EXPECT_EQ(host.ChooseFolder(&owner, "Please select the folder."), c.expected) << c.accept;
    }
}

TEST(ChooseFolder, ScriptAnswersInOrderAndCancelsWhenItRunsOut)
{
    korvi::ui::ScriptedModalHost host;
    // Answers are used in the order queued. An empty answer is a cancel.
    host.QueueFolder("/media/u/clips");
    host.QueueFolder("");
    EXPECT_EQ(host.ChooseFolder(nullptr, "first"), "/media/u/clips");
    EXPECT_EQ(host.ChooseFolder(nullptr, "second"), "") << "an empty answer is a cancel";
    EXPECT_EQ(host.ChooseFolder(nullptr, "third"), "") << "nothing queued: cancel";
    // A title is recorded for every request, including the one no answer was left for.
    EXPECT_EQ(host.FolderTitles(), (std::vector<QString>{"first", "second", "third"}));
}

TEST(ChooseFolder, QtOpensOnTheFolderGiven)
{
    korvi::test::TempDir dir;
    std::filesystem::create_directories(dir / "last");
    const QString last = QString::fromStdString((dir / "last").string());
    korvi::ui::QtModalHost host;
    QString shown;
    // The folder shown is read before the dialog is rejected.
    const auto poll = AnswerFolderDialog([&](QFileDialog& dialog) {
        shown = dialog.directory().absolutePath();
        dialog.reject();
    });
    // The third argument is the folder the dialog opens on. Rejecting gives a null QString.
    EXPECT_EQ(host.ChooseFolder(nullptr, "Save", last), QString());
    EXPECT_EQ(shown, last);
}

TEST(ChooseSaveFile, QtOffersTheSuggestedNameInTheFolderAndGivesThePathAsTyped)
{
    korvi::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(WS_POPUP | WS_CAPTION, CRect(0, 0, 300, 200), nullptr, 0, "Owner"));
    korvi::ui::QtModalHost host;
    for (const bool accept : {true, false}) {
        // AnswerFolderDialog looks for any modal QFileDialog, so it also finds this save dialog.
        const auto poll = AnswerFolderDialog([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.parentWidget(), owner.Widget());
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog.nameFilters(), QStringList{"jpeg file (*.jpg)"});
            EXPECT_EQ(dialog.directory().absolutePath(), folder);
            // The suggested name is selected already, inside the given folder.
            EXPECT_EQ(dialog.selectedFiles(), QStringList{folder + "/X_001.jpg"});
            if (accept)
                static_cast<QDialog&>(dialog).accept();
            else
                dialog.reject();
        });
        EXPECT_EQ(host.ChooseSaveFile(&owner, "jpeg file (*.jpg)", folder, "X_001.jpg"),
                  accept ? folder + "/X_001.jpg" : QString());
    }
}

TEST(ChooseSaveFile, ScriptAnswersWithWhatWasOffered)
{
    korvi::ui::ScriptedModalHost host;
    // The callback receives what was offered and returns the answer: here the folder joined to the
    // suggested name.
    host.QueueSaveFile([](const auto& offered) { return offered.folder + "/" + offered.suggestedName; });
    EXPECT_EQ(host.ChooseSaveFile(nullptr, "jpeg file (*.jpg)", "/tmp/shots", "X_001.jpg"), "/tmp/shots/X_001.jpg");
    // Nothing is queued for the second call, so it is a cancel, yet the request is still recorded.
    EXPECT_EQ(host.ChooseSaveFile(nullptr, "jpeg file (*.jpg)", "", "X_002.jpg"), "") << "nothing queued: cancel";
    ASSERT_EQ(host.SaveRequests().size(), 2u);
    EXPECT_EQ(host.SaveRequests()[1].suggestedName, "X_002.jpg");
}

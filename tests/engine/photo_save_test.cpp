// The save dialog of a photo: it offers the name that will be written and
// asks once, about that name, before anything is replaced.
#include "engine/photo_save.h"
#include "engine/pipeline.h"
#include "pipeline_test_support.h"
#include "platform/folder_item.h"
#include "settings/model.h"
#include "support/test_support.h"

#include <QFile>

using namespace pipeline_test;
using platform::FolderItem;

namespace {

// Fixture that plays the person at the dialog: a test sets saveAnswer and questionAnswer before
// the call, then reads what was offered, asked and said from saveSuggestions, questions and
// messages. These records add up over calls in one test, so a test that makes several saves either
// clears them or counts on the sum.
class PhotoSave : public PipelineTest {
protected:
    PhotoSave() { simpleSetup(); }

    // The selection sheet's Single Image: no destination, the dialog asks.
    void singleImage(const QString& source)
    {
        // The preference is global, so it is on only for this one call; the table test below
        // relies on it being off when it calls MarkImg directly.
        Prefs::MarkSingleImage = true;
        WaterVars::MarkImg(FolderItem(source), FolderItem(), false);
        Prefs::MarkSingleImage = false;
    }
    QString png(const QString& name)
    {
        const QString file = path(name);
        // QFile::copy does not overwrite, so the name has to be new in the test's folder.
        QFile::copy(testing_support::fixture(QStringLiteral("plain.png")), file);
        return file;
    }
    QString jpeg(const QString& name)
    {
        const QString file = path(name);
        writeJpeg(uprightPhoto(60, 40), file);
        return file;
    }
    // Takes the bare file name, not a path; the tests compare whole strings, so the wording has to
    // match to the letter.
    static QString replaceQuestion(const QString& name)
    {
        return QLatin1Char('"') + name + QStringLiteral("\" already exists. Do you want to replace it?");
    }
    static constexpr const char* kSameFile = "You have selected to save the same file as the original";
};

TEST_F(PhotoSave, OffersTheNameThatWillBeWrittenAndLeavesTheQuestionToUs)
{
    const QString source = png(QStringLiteral("shot.png"));
    saveAnswer = path(QStringLiteral("shot.jpg")); // the offer kept
    singleImage(source);

    EXPECT_EQ(saveSuggestions, QStringList{"shot.jpg"});
    // The dialog must not ask by itself: it knows only the chosen name, which can differ from the
    // one written.
    EXPECT_FALSE(lastSaveRequest.askBeforeReplacing);
    EXPECT_EQ(lastSaveRequest.title, QStringLiteral("Watermark and save as New JPEG"));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("shot.jpg"))));

    // With renaming on, the renamed name with ".jpg".
    Prefs::renameimage = true;
    Prefs::renameImageBefore = QStringLiteral("wm_");
    // An empty answer stands for a cancelled dialog, so this second call only records its offer.
    saveAnswer.clear();
    singleImage(source);
    EXPECT_EQ(saveSuggestions.last(), QStringLiteral("wm_shot.jpg"));
}

// Kept as "shot.png", the photo is written as "shot.png.jpeg": the one
// question is about that file, never about the source the dialog saw.
TEST_F(PhotoSave, AsksAboutTheNameReallyWritten)
{
    const QString source = png(QStringLiteral("shot.png"));
    const QString written = path(QStringLiteral("shot.png.jpeg"));
    // Bytes that are no JPEG, so that comparing the content shows whether the file was replaced.
    testing_support::writeAll(written, "an earlier output");
    saveAnswer = source;

    questionAnswer = platform::Answer::Cancel;
    singleImage(source);
    EXPECT_EQ(questions, QStringList{replaceQuestion(QStringLiteral("shot.png.jpeg"))});
    EXPECT_EQ(lastQuestion.actionCaption, QStringLiteral("Replace"));
    EXPECT_EQ(lastQuestion.cancelCaption, QStringLiteral("Cancel"));
    EXPECT_TRUE(lastQuestion.alternateCaption.isEmpty());
    EXPECT_EQ(lastQuestion.explanation, QStringLiteral("A file with the same name already exists in \"") + folder
                                            + QStringLiteral("\". Replacing it will overwrite its current contents."));
    // Declining the replacement is silent, unlike declining to save over the original, which the
    // table test expects to say "User canceled".
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(testing_support::readAll(written), QByteArray("an earlier output"));

    questionAnswer = platform::Answer::Action;
    singleImage(source);
    // The list was not cleared: one question from the cancelled save and one from this.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_NE(testing_support::readAll(written), QByteArray("an earlier output"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(PhotoSave, OneQuestionForEachKindOfTarget)
{
    const QString photo = jpeg(QStringLiteral("photo.jpg"));
    const QString tif = path(QStringLiteral("scan.tif"));
    QFile::copy(testing_support::fixture(QStringLiteral("alpha_cm.tif")), tif);
    jpeg(QStringLiteral("PHOTO.JPG")); // another file on a file system that tells case
    // Must exist beforehand: the chosen "holiday_jpg.jfif" is expected to be written under this
    // name, and without the file there would be nothing to ask about.
    jpeg(QStringLiteral("holiday_.jpg.jpeg"));
    QFile::link(photo, path(QStringLiteral("link.jpg")));

    // An empty list in asked means that the photo is written without a question.
    struct Case {
        const char* what;
        QString source;
        QString chosen;
        QStringList asked;
    };
    const Case cases[] = {
        {"the source itself", photo, photo, {kSameFile}},
        {"a link to the source", photo, path(QStringLiteral("link.jpg")), {kSameFile}},
        {"another file under another case", photo, path(QStringLiteral("PHOTO.JPG")), {replaceQuestion("PHOTO.JPG")}},
        {"after the jpeg and jfif rules", photo, path(QStringLiteral("holiday_jpg.jfif")),
         {replaceQuestion("holiday_.jpg.jpeg")}},
        {"the source's name, written beside it", tif, tif, {}},
        {"a new file", photo, path(QStringLiteral("new.jpg")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        questions.clear();
        messages.messages.clear();
        // Cancel keeps the shared files as they are for the cases that follow. Cases without a
        // question never use this answer, so they still write their output.
        questionAnswer = platform::Answer::Cancel;
        saveAnswer = c.chosen;
        // A drop on the main window asks just as the selection sheet does.
        WaterVars::MarkImg(FolderItem(c.source), FolderItem(), false);
        EXPECT_EQ(questions, c.asked);
        EXPECT_EQ(messages.messages, c.asked == QStringList{kSameFile} ? QStringList{"User canceled"} : QStringList());
    }
    // Choosing the source "scan.tif" itself raises no question because the output gets ".jpeg"
    // added and lands beside it.
    EXPECT_TRUE(QFile::exists(tif + QStringLiteral(".jpeg")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("new.jpg"))));
}

// The rule is one function any window that writes a photo calls.
TEST_F(PhotoSave, TheRuleOnItsOwn)
{
    const QString source = png(QStringLiteral("shot.png"));
    platform::SaveFileRequest request;
    request.title = QStringLiteral("Save the photo");
    request.suggestedName = QStringLiteral("shot.png");
    // No answer is set yet, so the result is a null item, yet the suggested "shot.png" has already
    // been offered as "shot.jpg".
    EXPECT_TRUE(engine::choosePhotoOutput(request, FolderItem(source)).isNull()); // cancelled
    EXPECT_EQ(saveSuggestions, QStringList{"shot.jpg"});

    saveAnswer = path(QStringLiteral("x.tif"));
    // The returned path is the final one, "x.tif" having become "x.tif.jpeg"; no such file exists,
    // hence no question.
    EXPECT_EQ(engine::choosePhotoOutput(request, FolderItem(source)).path(), path(QStringLiteral("x.tif.jpeg")));
    EXPECT_TRUE(questions.isEmpty());
}

} // namespace

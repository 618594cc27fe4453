/*
 * Decides whether an output would land on its own original and, if so, asks the user before it is
 * replaced. The two functions are independent: the caller tests with the first and asks with the
 * second.
 */
#include "engine/replace_caution.h"

#include "platform/dialogs.h"
#include "platform/msgbox.h"

namespace engine {

bool isOriginal(const platform::FolderItem& output, const platform::FolderItem& original)
{
    // The path comparison comes first, so the disk is consulted only when the texts differ by more
    // than case.
    return output.path().compare(original.path(), Qt::CaseInsensitive) == 0 || platform::sameFile(output, original);
}

bool confirmReplacingOriginal(const QString& what)
{
    platform::Question question;
    question.message = QStringLiteral("You have selected to save the same %1 as the original").arg(what);
    question.explanation = QStringLiteral("You have selected to save the same %1 as the original and this will replace "
                                          "the original, Click save if this is ok and Cancel if not. \n\n"
                                          "Note that watermarking is not reversible.")
                               .arg(what);
    question.actionCaption = QStringLiteral("Save");
    // Only a deliberate click replaces an original, never a second Return.
    question.cancelIsDefault = true;
    // Any answer other than Action counts as a cancel.
    if (platform::ask(question) == platform::Answer::Action)
        return true;
    platform::MsgBox(QStringLiteral("User canceled"));
    return false;
}

} // namespace engine

/*
 * Asks for an output file, turns the typed name into the one the output format gives, and checks
 * that file, not the typed one, against the source and the files already there.
 */
#include "engine/photo_save.h"

#include "engine/output_names.h"
#include "engine/replace_caution.h"

namespace engine {

bool confirmReplacingFile(const platform::FolderItem& file)
{
    platform::Question question;
    question.message = QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(file.Name());
    question.explanation = QStringLiteral("A file with the same name already exists in \"%1\". Replacing it will "
                                          "overwrite its current contents.")
                               .arg(file.Parent().path());
    question.actionCaption = QStringLiteral("Replace");
    return platform::ask(question) == platform::Answer::Action;
}

platform::FolderItem choosePhotoOutput(platform::SaveFileRequest request, const platform::FolderItem& source)
{
    const kit::OutputFormat format = currentOutputFormat();
    request.suggestedName = suggestedOutputName(request.suggestedName, format);
    request.askBeforeReplacing = false;
    const QString chosen = platform::saveFileDialog(request);
    if (chosen.isEmpty())
        return {};
    const platform::FolderItem picked(chosen);
    // Stays in the picked folder; only the name can change.
    const platform::FolderItem written = picked.Parent().Child(writtenName(picked.Name(), format));
    // Tested first because a source still on disk also passes Exists(), and the other branch would
    // ask the plain question about it. As the branches exclude each other, one question at most is
    // asked.
    if (platform::sameFile(written, source)) {
        if (!confirmReplacingOriginal(QStringLiteral("file")))
            return {};
    } else if (written.Exists() && !confirmReplacingFile(written)) {
        return {};
    }
    return written;
}

} // namespace engine

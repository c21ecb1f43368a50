// The texts of -o's messages, taken from the text table in one place.
#include "figure/output_messages.h"

#include <cerrno>

#include "figure/message_line.h"
#include "figure/output_names.h"
#include "texts/quoted.h"
#include "geometry/program_console.h"

// Builds the message for a failed write and the reasons that go into it. Each reason puts a quoted
// name into a text from the table, except systemReason, which picks its text by errno. The result
// is passed to failure as why, which goes in unquoted because it is a finished text that may
// already hold a quoted name.
std::string failure(const std::string &path, const std::string &why)
{
    return programMessage(
        formatText(TextKey::FigureCannotWriteFile, {quoted(path), why}));
}

// Names only the folder part: for plots/a.svg the reason speaks of plots.
std::string noFolder(const std::string &path)
{
    return missingFolder(directoryOf(path));
}

std::string missingFolder(const std::string &folder)
{
    return formatText(TextKey::FigureNoFolder, {quoted(folder)});
}

std::string notAFolder(const std::string &name)
{
    return formatText(TextKey::FigureNotAFolder, {quoted(name)});
}

std::string folderClosed(const std::string &folder)
{
    return formatText(TextKey::FigureFolderClosed, {quoted(folder)});
}

std::string folderNotWritable(const std::string &folder)
{
    return formatText(TextKey::FigureFolderNotWritable, {quoted(folder)});
}

std::string linkNotFollowed(const std::string &link)
{
    return formatText(TextKey::FigureLinkNotFollowed, {quoted(link)});
}

std::string deviceName(const std::string &name)
{
    return formatText(TextKey::FigureDeviceName, {quoted(name)});
}

std::string systemReason(int error)
{
    // Of a file, "no permission" is the file's: it is read-only.
    if (error == EACCES || error == EPERM)
        return text(TextKey::FigureNotWritable);
    return systemErrorText(error);
}

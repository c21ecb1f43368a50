// POSIX: the temporary file that a figure is written to before it takes
// its place in a held folder, in one step. Where the file system has
// unnamed files (Linux's O_TMPFILE), the file has no name until it is put
// in place, so that no end of the program, SIGKILL included, can leave
// it behind. Elsewhere it is named ".conics-figure-XXXXXX", and every
// signal whose default ends the program removes it first, then ends the
// program as the signal would have (a signal the program was started
// with ignored, or that has a handler, is left as it is).
#ifndef CONICS_FIGURE_TEMPORARY_FILE_H
#define CONICS_FIGURE_TEMPORARY_FILE_H

#include <csignal>
#include <string>

class TemporaryFile {
public:
    // A new empty file in `folder` (a descriptor of the folder, which may
    // be held without being opened), readable and writable by its owner.
    explicit TemporaryFile(int folder);
    ~TemporaryFile(); // removes the file if it was not put in place
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // The file, open for writing; -1, with error(), if it could not be made.
    int fd() const { return fd_; }
    int error() const { return error_; }

    // Puts the file in place of the folder's entry `name`, replacing it.
    bool replace(const std::string &name);
    // Makes the file the folder's new entry `name`; false with EEXIST,
    // and nothing changed, when that name exists by now.
    bool create(const std::string &name);

private:
    int folder_;
    int fd_ = -1;
    int error_ = 0;
    bool unnamed_ = false;
    bool named_ = false; // a named file exists, not yet in place
    std::string name_;

    bool makeUnnamed();
    bool makeNamed();
    bool linkAs(const std::string &name);
    void removeName();
};

// Every temporary file gets a name from the start, as on a file system
// without unnamed files (for the tests of that way), or, given false, an
// unnamed one again where the system has them.
void useNamedTemporaryFiles(bool named = true);

// The signals whose default action ends the program, SIGKILL and SIGSTOP
// aside (they cannot be caught), real-time signals included.
sigset_t endingSignals();

#endif

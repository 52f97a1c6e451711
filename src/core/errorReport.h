#pragma once
// Failure reporting. Errors are exceptions carrying the system's error number and description;
// every routine catches its own and shows the standard error box, then either leaves or goes on
// with its next statement.

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Error numbers used by the program.
namespace Err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int ObjectNotSet = 91;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidPropertyValue = 380;
} // namespace Err

class RuntimeError : public std::exception {
public:
    RuntimeError(int number, QString description);
    // The system's own description for a known number.
    explicit RuntimeError(int number);

    int number() const { return mNumber; }
    const QString& description() const { return mDescription; }
    const char* what() const noexcept override { return mWhat.constData(); }

private:
    int mNumber;
    QString mDescription;
    QByteArray mWhat;
};

enum class UnitKind { Module, Form, ClassModule };

// Where a routine lives, for the error box.
struct ErrorSite {
    static constexpr int kNoLine = -1;
    const char* routine;
    const char* unit;
    UnitKind kind = UnitKind::Module;
    // The line the box names after the unit (" on line 0"); most reports name none.
    int line = kNoLine;
};

// A unit whose routines report their errors: its name and kind, written once per unit.
struct ErrorUnit {
    const char* name;
    UnitKind kind = UnitKind::Module;

    constexpr ErrorSite site(const char* routine, int line = ErrorSite::kNoLine) const
    {
        return {routine, name, kind, line};
    }
};

// "Error 53 (File not found) in procedure fFExists of Module modSettings", followed by
// " on line " and the number where the site names a line.
QString errorText(int number, const QString& description, const ErrorSite& site);

// Shows the standard error box (OK button, the program's title) through the presenter that the
// program installs at start-up; without one the text goes to standard error.
void setErrorPresenter(std::function<void(const QString& text)> show);
void reportError(int number, const QString& description, const ErrorSite& site);

namespace detail {
void reportCurrentException(const ErrorSite& site);
}

// Runs one statement (or a whole routine body); a failure is reported with the site's error box
// and the caller goes on. Returns false when the statement failed.
template <class Statement>
bool attempt(const ErrorSite& site, Statement&& statement)
{
    try {
        std::forward<Statement>(statement)();
        return true;
    } catch (...) {
        detail::reportCurrentException(site);
        return false;
    }
}

inline const QString kProgramTitle = QStringLiteral("Zavozi");

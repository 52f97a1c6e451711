/*
 * Turns error numbers and caught exceptions into the one-line error text. That text goes to the
 * installed presenter, or to standard error when there is none. RuntimeError keeps its number, its
 * description and a UTF-8 copy of the description for what(). reportCurrentException rethrows the
 * exception in flight so it can sort it by type into a number and a description.
 */
#include "core/errorReport.h"

#include <QTextStream>

#include <functional>

#include <new>

namespace {

QString describe(int number)
{
    // Any number not listed gets the generic application-defined text.
    switch (number) {
    case Err::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case Err::Overflow: return QStringLiteral("Overflow");
    case Err::OutOfMemory: return QStringLiteral("Out of memory");
    case Err::TypeMismatch: return QStringLiteral("Type mismatch");
    case Err::FileNotFound: return QStringLiteral("File not found");
    case Err::ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case Err::PathFileAccess: return QStringLiteral("Path/File access error");
    case Err::PathNotFound: return QStringLiteral("Path not found");
    case Err::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

const char* kindName(UnitKind kind)
{
    switch (kind) {
    case UnitKind::Form: return "Form";
    case UnitKind::ClassModule: return "Class Module";
    // Module leaves the switch for the shared return, so every enumerator is still named in the
    // switch.
    case UnitKind::Module: break;
    }
    return "Module";
}

} // namespace

// mWhat is built from mDescription, which is declared and so initialised before it. what() points
// into mWhat for as long as the error lives.
RuntimeError::RuntimeError(int number, QString description)
    : mNumber(number), mDescription(std::move(description)), mWhat(mDescription.toUtf8())
{
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, describe(number)) {}

QString errorText(int number, const QString& description, const ErrorSite& site)
{
    // The four strings go into one multi-argument arg, which fills them in a single pass. A "%1"
    // inside a description is therefore not read as a placeholder.
    QString text =
        QStringLiteral("Error %1 (%2) in procedure %3 of %4 %5")
            .arg(number)
            .arg(description, QString::fromLatin1(site.routine),
                 QString::fromLatin1(kindName(site.kind)), QString::fromLatin1(site.unit));
    if (site.line != ErrorSite::kNoLine) text += QStringLiteral(" on line %1").arg(site.line);
    return text;
}

namespace {

std::function<void(const QString&)>& presenter()
{
    // One presenter for the whole program, made on first use. It stays empty until
    // setErrorPresenter is called.
    static std::function<void(const QString&)> show;
    return show;
}

} // namespace

void setErrorPresenter(std::function<void(const QString& text)> show)
{
    presenter() = std::move(show);
}

void reportError(int number, const QString& description, const ErrorSite& site)
{
    const QString text = errorText(number, description, site);
    if (presenter()) {
        presenter()(text);
        return;
    }
    // Before the program has wired its message boxes, the error still reaches somebody.
    QTextStream(stderr) << text << Qt::endl;
}

void detail::reportCurrentException(const ErrorSite& site)
{
    try {
        // A bare rethrow, valid only while an exception is being handled, as in attempt's catch
        // block. RuntimeError and bad_alloc are caught before std::exception because both derive
        // from it.
        throw;
    } catch (const RuntimeError& error) {
        reportError(error.number(), error.description(), site);
    } catch (const std::bad_alloc&) {
        reportError(Err::OutOfMemory, describe(Err::OutOfMemory), site);
    } catch (const std::exception& error) {
        reportError(Err::InvalidProcedureCall, QString::fromLocal8Bit(error.what()), site);
    } catch (...) {
        // Anything not derived from std::exception is reported as number 5 with its standard text.
        reportError(Err::InvalidProcedureCall, describe(Err::InvalidProcedureCall), site);
    }
}

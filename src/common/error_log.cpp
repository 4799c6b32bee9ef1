/*
 * Turns a failed maths call into one line of the log file and a debug message, then picks the
 * value the caller goes on with. The file is opened, appended to and closed for each line, so no
 * handle is kept between calls.
 */
#include "common/error_log.h"

#include "common/program_version.h"

#include <QDebug>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    // unique_ptr calls this only for a non-null pointer, so a failed fopen leaves nothing to
    // close.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void appendToErrorLog(const std::string& line)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(ERROR_LOG_FILE, "a"));
    if (file) {
        std::fwrite(line.data(), 1, line.size(), file.get());
    }
}

} // namespace

std::string MathErrLogLine(const std::tm& localTime, std::string_view function)
{
    char prefix[96];
    // std::tm counts months from 0 and years from 1900, hence the + 1 and + 1900.
    std::snprintf(prefix, sizeof prefix, "<LOG TIME=%i.%i.%i %i:%i:%i KRT2008_v%i: MATHERR ",
                  localTime.tm_mday, localTime.tm_mon + 1, localTime.tm_year + 1900,
                  localTime.tm_hour, localTime.tm_min, localTime.tm_sec, PROGRAM_VERSION);
    return prefix + std::string(function) + ">\n";
}

double MathErrHandler(MathErrorKind kind, std::string_view function, double result)
{
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    appendToErrorLog(MathErrLogLine(localTime, function));
    qDebug("MATHERR %.*s", static_cast<int>(function.size()), function.data());

    // The graph views go on drawing with a harmless value.
    if (kind == MathErrorKind::Domain && function == "sqrt") {
        return 1.0;
    }
    return result;
}

/*
 * Passes each message to one sink shared by the whole program, or prints it on standard error
 * while that sink is empty.
 */
#include "base/Report.h"

#include <cstdio>
#include <string>

namespace {
Report::Sink& CurrentSink() {
    static Report::Sink sink;
    return sink;
}

void Write(Report::Kind kind, std::string_view message) {
    if (const Report::Sink& sink = CurrentSink()) {
        sink(kind, message);
        return;
    }
    // The precision bounds the print, since a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", kind == Report::Kind::Error ? "error: " : "warning: ", int(message.size()),
                 message.data());
}
}  // namespace

namespace Report {
void Error(std::string_view message) { Write(Kind::Error, message); }
void Warning(std::string_view message) { Write(Kind::Warning, message); }
void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
}  // namespace Report

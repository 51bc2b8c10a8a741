/*
 * Filters a space-separated list of engine switches: each one is reduced to its bare lower-case
 * name, compared with the refused names, and kept as written if none matches. The program's own
 * log level is then added, so the result is never empty.
 */
#include "ui/login/browser_engine_flags.h"

#include <QByteArrayList>
#include <algorithm>
#include <array>
#include <string_view>

namespace yy {

namespace {

// Each refused with its variants ("remote-debugging" also refuses "remote-debugging-port").
constexpr std::array<std::string_view, 10> kRefused = {"remote-debugging",
                                                       "remote-allow-origins",
                                                       "auto-open-devtools",
                                                       "enable-logging",
                                                       "log-file",
                                                       "log-level",
                                                       "log-net-log",
                                                       "net-log",
                                                       "v",
                                                       "vmodule"};

// The engine takes "--name", "-name", "--name=value" and "-name=value" alike.
bool refused(const QByteArray& flag) {
    // Works on a copy: "--Log-File=/tmp/x" becomes "log-file" here, while a kept flag retains its
    // dashes, case and value.
    QByteArray name = flag;
    while (name.startsWith('-')) {
        name.remove(0, 1);
    }
    if (const qsizetype value = name.indexOf('='); value >= 0) {
        name.truncate(value);
    }
    name = name.toLower();
    return std::ranges::any_of(kRefused, [&name](std::string_view refused_name) {
        const QByteArray refused_flag(refused_name.data(),
                                      static_cast<qsizetype>(refused_name.size()));
        // The hyphen marks a variant: "v" refuses "v" and "v-x" but not "video", which a plain
        // prefix test would drop.
        return name == refused_flag || name.startsWith(refused_flag + '-');
    });
}

}  // namespace

QByteArray login_engine_flags(const QByteArray& user_flags) {
    QByteArrayList kept;
    for (const QByteArray& flag : user_flags.simplified().split(' ')) {
        // Splitting an empty text still yields one empty piece, which is skipped here.
        if (!flag.isEmpty() && !refused(flag)) {
            kept << flag;
        }
    }
    // Any log level from the user was dropped above, so this one has no rival.
    kept << "--log-level=2";
    return kept.join(' ');
}

}  // namespace yy

#include "platform/ui/PlatformNotices.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace r10::ui {
namespace {

// The notices, by how their text starts.
constexpr std::array<const char*, 2> kNotices{
    "QStandardPaths: XDG_RUNTIME_DIR not set",
    "This plugin does not support ",
};

QtMessageHandler previousHandler = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg) {
        for (const char* notice : kNotices) {
            if (message.startsWith(QLatin1String(notice)))
                return;
        }
    }
    previousHandler(type, context, message);
}

}  // namespace

void dropPlatformNotices() {
    if (previousHandler == nullptr)
        previousHandler = qInstallMessageHandler(filter);
}

}  // namespace r10::ui

#include "shadercache.h"

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>

namespace gradomat {

void keepNoShaderCache(bool confined)
{
    if (!confined)
        return;
    // The name since Mesa 22, and the one before it, which it still reads.
    for (const char *name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, QByteArrayLiteral("true"));
    }
}

} // namespace gradomat

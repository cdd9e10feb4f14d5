#include "accesskey.h"

namespace gradomat {

QString withoutAccessKey(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after a mark is taken as it is: the marked letter,
        // or the second "&" of "&&".
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        plain += caption[i];
    }
    return plain;
}

} // namespace gradomat

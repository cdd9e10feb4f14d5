#include "pictures.h"

#include <QtGlobal>

// The macro cannot stand inside a namespace.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace gradomat {

void registerPictures()
{
    initPictureResources();
}

} // namespace gradomat

/*
 * Hands the print-out each icon's bitmap straight from the icon list.
 */
#include "printing/PrintIcons.h"

#include "icons/IconImages.h"

QImage TPrintIcons::Image(int index) const
{
    return pictures_.IconBitmap(index);
}

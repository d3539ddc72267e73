#pragma once

#include "printing/PrintPorts.h"

class TIconImages;

// The icon list's own pictures on paper and in the preview: each at its 16 pixels, which the
// print-out magnifies pixel by pixel.
class TPrintIcons final : public IIconImages {
public:
    // The pictures outlive this.
    explicit TPrintIcons(const TIconImages& pictures) : pictures_(pictures) {}

    QImage Image(int index) const override;

private:
    const TIconImages& pictures_;
};

#include "star.h"

#include "instrumentpiece.h"
#include "noisesource.h"
#include "whitedwarfmodel.h"

bool Star::isRealistic() const
{
    return Temperatures.contains(temperature) && ShortPieceScales.contains(shortPieceScale)
        && LongPieceScales.contains(longPieceScale);
}

Spectrum Star::spectrum() const
{
    const WhiteDwarfModel model(temperature);
    // One stream for both pieces, the short piece's bins first, as the
    // shipped chart was drawn. Each bin draws one deviate whatever its value,
    // so a piece's scale leaves the other piece's noise as it is.
    NoiseSource noise(noiseSeed);
    Spectrum spectrum;
    spectrum.shortPiece = InstrumentPiece::shortRange(shortPieceScale).measure(model, noise);
    spectrum.longPiece = InstrumentPiece::longRange(longPieceScale).measure(model, noise);
    return spectrum;
}

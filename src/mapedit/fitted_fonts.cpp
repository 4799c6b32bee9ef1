/*
 * Finds the point size at which a text fits a pixel width and keeps the answer under width and
 * text together. For picks the store of the wanted font, and Find there answers from it or steps
 * the size down, taking a font and its measurer for each size tried from size(), which builds them
 * once. Emptying a full store ends the references handed out from it.
 */
#include "mapedit/fitted_fonts.h"

#include <algorithm>

namespace {

// Enough for every text of the largest sheet and its headers, and a few
// views of them; past it the fits start afresh.
constexpr std::size_t FITS_KEPT = 8192;
constexpr std::size_t FONTS_KEPT = 8;

} // namespace

const FittedFonts::Fit& FittedFonts::OfFont::Find(std::string_view text, int room)
{
    key_.assign(reinterpret_cast<const char*>(&room), sizeof room);
    key_.append(text);
    if (const auto found = fits_.find(key_); found != fits_.end()) {
        return found->second;
    }
    if (fits_.size() >= FITS_KEPT) {
        fits_.clear();
    }
    int pointSize = font_.pointSize();
    const Size* fitted = &size(pointSize);
    int width = fitted->Measure->textWidth(text);
    while (width > room && pointSize > 1) {
        // The jump is proportional but at least one point, so the loop ends: 12 points at width
        // 100 in a room of 70 gives 8, while a room of 99 gives 11. A room of 0 stops at 1.
        pointSize = std::min(pointSize - 1, std::max(1, pointSize * room / width));
        fitted = &size(pointSize);
        width = fitted->Measure->textWidth(text);
    }
    return fits_.emplace(key_, Fit{fitted->Font, width, fitted->Measure->textHeight()})
        .first->second;
}

const FittedFonts::OfFont::Size& FittedFonts::OfFont::size(int pointSize)
{
    auto found = sizes_.find(pointSize);
    if (found == sizes_.end()) {
        QFont sized = font_;
        if (pointSize > 0) {
            sized.setPointSize(pointSize);
        }
        auto measure = measure_(sized);
        found = sizes_.emplace(pointSize, Size{std::move(sized), std::move(measure)}).first;
    }
    return found->second;
}

FittedFonts::OfFont& FittedFonts::For(const QFont& font)
{
    const auto found = std::ranges::find_if(
        fonts_, [&](const std::unique_ptr<OfFont>& fits) { return fits->Font() == font; });
    if (found != fonts_.end()) {
        return **found;
    }
    if (fonts_.size() >= FONTS_KEPT) {
        fonts_.clear();
    }
    return *fonts_.emplace_back(std::make_unique<OfFont>(font, measure_));
}

/*
 * Specialises EnumNames for TextAlign with a compile-time table that pairs alignment values with
 * their strings.
 */
#pragma once
// Level-data names of the text alignments.
#include <utility>

#include "platform/core/FieldTraits.h"
#include "platform/render/DrawList2D.h"

namespace horda {

template <>
struct EnumNames<TextAlign> {
    // These spellings are the ones Text documents for its "alignment" key, so change both
    // together.
    static constexpr std::pair<TextAlign, const char*> values[] = {
        {TextAlign::TopLeft, "TopLeft"},       {TextAlign::Top, "Top"},
        {TextAlign::TopRight, "TopRight"},     {TextAlign::Left, "Left"},
        {TextAlign::Center, "Center"},         {TextAlign::Right, "Right"},
        {TextAlign::BottomLeft, "BottomLeft"}, {TextAlign::Bottom, "Bottom"},
        {TextAlign::BottomRight, "BottomRight"},
    };
};

}  // namespace horda

#include "core/settings/render_settings.h"

#include <algorithm>
#include <iterator>

void ResetViewMatrix(RenderSettings& settings) {
    const RenderSettings fresh;
    std::copy(std::begin(fresh.viewMatrix), std::end(fresh.viewMatrix), settings.viewMatrix);
}

void ApplyAttachDefaults(RenderSettings& settings) {
    const RenderSettings fresh;
    ResetViewMatrix(settings);
    settings.objectColor = fresh.objectColor;
    settings.backgroundColor = fresh.backgroundColor;
}

// Orientations of the model as view matrices (16 doubles, column-major, the
// settings' "Matrix"): the identity shows the model's front, the camera
// looking along -z with y up.
#pragma once

#include <array>
#include <string>

using ViewMatrix = std::array<double, 16>;

// front, back, left, right, top, bottom, or iso (a three-quarter view from
// the front, right and above); false for another name.
bool NamedView(const std::string& name, ViewMatrix& out);

// `view` seen with the camera moved `yaw` degrees to the right around the
// model and `pitch` degrees up over it, both about the screen's axes.
ViewMatrix TurnView(const ViewMatrix& view, double yaw, double pitch);

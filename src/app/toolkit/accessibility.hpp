#pragma once

namespace jovilabe {

// Registers, once per process, the accessibility interfaces of the toolkit classes that Qt
// cannot describe by itself: a TLabel paints its text by hand, so screen readers get it from
// here as static text. Safe to call any number of times.
void InstallToolkitAccessibility();

}  // namespace jovilabe

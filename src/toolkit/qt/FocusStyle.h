// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keyboard focus seen on every control of every window. The desktop's style
// (Fusion) shows it only once Tab has been pressed in a window, and then as a
// faint frame: a radio button or check box that has the focus after a click, or
// when its dialog opens, looks like any other. Ours marks the focused push
// button, radio button, check box, combo box and text field with the mark of the
// grid and the lists (FocusMark.h) from the moment it has the focus, however it
// came there.

namespace tk {

// Wraps the application's style in ours, once; later calls do nothing. MarkFocus
// (FocusMark.h) calls it for every window.
void InstallFocusStyle();

} // namespace tk

#pragma once
// Connects the lower layers to the units above them that they start: the error box, the
// right-click menu, reload, close, the reveal timer and the preferences window.

void installWiring();

// The shell's types for the content loader: the boot behaviour, the frame driver and
// the fade overlay.
#pragma once

void RegisterShellTypes();
// Every layer's types, the component list and the layers, in layer order: what a
// program that loads content calls first.
void RegisterAllTypes();

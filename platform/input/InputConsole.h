#pragma once

namespace horda {

class Console;

// Console commands that play input, so scripts can drive the game:
//   key NAME down|up                 (NAME as the key reads: w, up, space, "left shift")
//   mouse move DX DY                 (pixels, y up)
//   mouse button N down|up           (0 left, 1 right, 2 middle)
//   mouse wheel DY                   (wheel steps, up positive: as a real wheel turns)
//   touch down|move|up ID X Y        (pixels, origin bottom-left)
// They take effect at the next frame.
void add_input_console_commands(Console& console);

}  // namespace horda

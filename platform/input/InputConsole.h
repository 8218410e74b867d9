#pragma once

namespace horda {

class Console;

// Console commands that play input, so scripts can drive the game:
//   key NAME down|up                 (NAME as the key reads: w, up, space, "left shift")
//   mouse move DX DY                 (pixels, y up)
//   mouse button N down|up           (0 left, 1 right, 2 middle)
//   mouse wheel DY                   (wheel steps, up positive: as a real wheel turns)
//   touch down|move|up ID X Y        (pixels, origin bottom-left)
//   pad BUTTON down|up               (a gamepad button as the bindings name it: a, b, x, y,
//                                     back, start, dpup, leftshoulder, lefttrigger...; or
//                                     "gamepad a")
//   pad axis NAME VALUE              (leftx, lefty, rightx, righty: -1..1, y up;
//                                     lefttrigger, righttrigger: 0..1)
//   gyro gamepad|phone X Y Z         (radians per second)
// They take effect at the next frame.
void add_input_console_commands(Console& console);

}  // namespace horda

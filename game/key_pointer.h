// The pointer the game draws itself in a running round while the keys or a pad drive it: a
// small cross at the record's pointer (the system cursor is hidden then).
#pragma once

void DrawKeyPointer();

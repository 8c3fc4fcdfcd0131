#pragma once

// Shows the black-body curve for the temperature and zoom now on the window's
// scroll bars: writes the temperature into Edit1, wipes out the curve drawn
// before and draws the new one on PaintBox1.
void DrawPlanckCurve();

#pragma once
// Measuring the screen and placing the widget window for its orientation.

float fTwipsPerPixelX();
float fTwipsPerPixelY();
void determineScreenDimensions();
void mainScreen();

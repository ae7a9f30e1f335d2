// The three front ends that the command prompt can start.
#pragma once

void Play();
void xboard();
void uci();

// The score server the game sends its scores to. This is the one place that names it.
#pragma once

constexpr char16_t game_score_server_default[] = u"scores.zarnoflicker.example";

/*
 * Holds the program-wide load request; ResetLoadRequest empties it again.
 */
#include "editor/core/load_request.h"

LoadRequestState gLoadRequest;

void ResetLoadRequest() { gLoadRequest = LoadRequestState{}; }

#pragma once

class CGoods;

// Every stock's server boards from the board files: its industry and region codes, its concepts
// and its concept mask. The concepts are counted afresh on each run, so a second download lists
// each concept once.
void RebuildBoardGroups();

// Adds concept g to a stock's concepts (places 1 to 16; the 17th and later overwrite the last)
// and sets its bit in the mask.
void AddConcept(CGoods& goods, int g);

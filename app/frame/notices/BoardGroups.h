#pragma once

class CGoods;

// Every stock's server boards from the board files: its industry and region codes, its concepts
// and its concept mask. The concepts are counted afresh on each run, so a second download lists
// each concept once.
void RebuildBoardGroups();

// The server boards as the goods of market 2 (security id 2,000,000 + the board's number, named by
// the board): the boards of a category that the screening page's scope lists offer.
void AddBoardGoods();

// Adds concept g to a stock's concepts (places 1 to 16; the 17th and later overwrite the last)
// and sets its bit in the mask.
void AddConcept(CGoods& goods, int g);

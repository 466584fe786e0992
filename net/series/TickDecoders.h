#pragma once

class CBitStream;
class CTradeSeries;
class CGoodsSeries22703;
class CSnapshotTickSeries;
class COrderSeries;
class CPriceLevelSeries;

// Decoders of the n records of a tick, trade, order, part-order or price-level reply. Results:
// 0; −1 without a series, its goods record or records (n < 1); −2 when the stream ran short;
// −5 when the closing check byte differs from the records' sum. Records decoded before a
// failure stay stored. Prices are stored times the goods record's price scale.
int DecodeTrades(CBitStream& bits, CTradeSeries* series, int n);
int DecodeSeries12Records(CBitStream& bits, CGoodsSeries22703* series, int n);
int DecodeSnapshotTicks(CBitStream& bits, CSnapshotTickSeries* series, int n);
int DecodeOrders(CBitStream& bits, COrderSeries* series, int n);
int DecodePriceLevels(CBitStream& bits, CPriceLevelSeries* series, int n);

// How far a part-order record looks back and ahead in the merged list for its earlier self.
constexpr int kPartOrderMergeReach = 200;

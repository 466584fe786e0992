# Quote bursts decoded and applied to their records.
quotarium_bench(bench_net_quote_burst SOURCES QuoteBurstBench.cpp DEPS quotesim_codec)

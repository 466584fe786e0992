# Per-stock series: a reply of the day's trades merged into its window, and order-queue updates.
quotarium_bench(bench_net_series SOURCES SeriesBench.cpp DEPS quotesim_codec)

# Quote snapshot, ladder, daily-data, list-row and size-distribution decoders.
quotarium_fuzz(fuzz_net_share_quote quotes/share_quote_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_hk_quote quotes/hk_quote_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_futures_quote quotes/futures_quote_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_daily_data quotes/daily_data_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_grid_row quotes/grid_row_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_size_dist quotes/size_dist_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_snapshot quotes/snapshot_fuzz.cpp DEPS quotarium_net)


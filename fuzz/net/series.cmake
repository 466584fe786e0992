# Per-stock series replies and their decoders, the goods record, and the data socket's own replies.
quotarium_fuzz(fuzz_net_tick_series series/tick_series_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_price_levels series/price_levels_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_order_queue series/order_queue_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_minutes series/minutes_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_goods_record series/goods_record_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_session_replies series/session_replies_fuzz.cpp DEPS quotarium_net)

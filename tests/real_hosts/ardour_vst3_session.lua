-- Run by ardour7-lua for ardour_vst3_test.sh: a session saved with the VST3
-- plug-in at a program and an edit, then opened again. CRUMBLER_STEP "save"
-- makes the session in CRUMBLER_SESSION with the plug-in of class
-- CRUMBLER_CLASS_ID on a track, loads factory program CRUMBLER_PROGRAM, sets
-- parameter 6 (Mix) to 0.5 and saves; "open" opens it, prints the
-- parameters' values and the preset Ardour remembers, and saves it again
-- under the snapshot name "reopened", so that the plug-in's own state is
-- in both files:
--   param INDEX VALUE
--   preset LABEL
local classId = os.getenv("CRUMBLER_CLASS_ID")
local folder = os.getenv("CRUMBLER_SESSION")
assert(AudioEngine:set_backend("None (Dummy)", "", ""), "no dummy audio backend")
if os.getenv("CRUMBLER_STEP") == "save" then
  assert(create_session(folder, "state", 48000), "no session")
  local track = Session:new_audio_track(2, 2, nil, 1, "In", ARDOUR.PresentationInfo.max_order,
                                        ARDOUR.TrackMode.Normal, false):front()
  local processor = ARDOUR.LuaAPI.new_plugin(Session, classId, ARDOUR.PluginType.VST3, "")
  assert(not processor:isnil(), "Ardour cannot load the VST3 class " .. classId)
  track:add_processor_by_index(processor, 0, nil, true)
  local plugin = processor:to_insert():plugin(0)
  local program = tonumber(os.getenv("CRUMBLER_PROGRAM"))
  plugin:load_preset(plugin:preset_by_uri(string.format("VST3-P:%s:%04d", classId, program)))
  ARDOUR.LuaAPI.set_processor_param(processor, 6, 0.5)
  -- The processor takes the host's changes with its next cycles.
  ARDOUR.LuaAPI.usleep(500000)
  Session:save_state("", false, false, false, false, false)
else
  assert(load_session(folder, "state"), "no session to open")
  local processor = nil
  for route in Session:get_routes():iter() do
    if route:name() == "In" then processor = route:nth_plugin(0) end
  end
  assert(processor and not processor:isnil(), "the plug-in did not come back")
  local plugin = processor:to_insert():plugin(0)
  for index = 0, plugin:parameter_count() - 1 do
    local value = ARDOUR.LuaAPI.get_processor_param(processor, index, true)
    print("param " .. index .. " " .. tostring(value))
  end
  print("preset " .. plugin:last_preset().label)
  ARDOUR.LuaAPI.usleep(500000)
  Session:save_state("reopened", false, false, false, false, false)
end
close_session()
quit()

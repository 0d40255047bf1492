-- Run by ardour7-lua (Ardour's headless Lua session tool) for ardour_test.sh.
-- Makes a session on the dummy audio backend, records a second and a half of
-- its sine sweep on a stereo track (both inputs from the first capture port,
-- so that a mono file holds the input), lists the LV2 plug-in's presets, then
-- bounces the recording through it once for each factory program that
-- CRUMBLER_PROGRAMS names by number, all in this one process. Each bounce has
-- a new instance of its own, which processes nothing before it, so that it
-- starts as the VST 2.4 render it is compared with does. Prints one line per
-- fact:
--   preset URI LABEL
--   recorded LEFT_PATH RIGHT_PATH
--   bounced PROGRAM LEFT_PATH RIGHT_PATH
local uri = os.getenv("CRUMBLER_PLUGIN_URI")
local folder = os.getenv("CRUMBLER_SESSION")
local programs = os.getenv("CRUMBLER_PROGRAMS")

-- Ardour flushes subnormal numbers to zero unless told otherwise; the
-- renders it is compared with compute with them, as the plug-in leaves the
-- processor's modes alone.
ARDOUR.config():set_denormal_model(ARDOUR.DenormalModel.DenormalNone)
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend, "no dummy audio backend")
backend:set_device_name("Sine Sweep")
assert(create_session(folder, "render", 48000), "no session")
Session:cfg():set_use_region_fades(false)

-- Without Ardour's own connections, made later by a thread of its own.
local track = Session:new_audio_track(2, 2, nil, 1, "In", ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, false):front()
for i = 0, 1 do track:input():audio(i):connect("system:capture_1") end
-- Connections take effect in the engine's own time.
ARDOUR.LuaAPI.usleep(500000)
track:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
Session:maybe_enable_record(false)
Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(1500000)
Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
-- The recording becomes a region once the transport has stopped and the
-- captured audio is written, in the engine's and the disk thread's time; on
-- a busy machine the region is there a moment before its length is.
local recording = nil
for _ = 1, 100 do
  ARDOUR.LuaAPI.usleep(100000)
  if not Session:transport_rolling() then
    for region in track:playlist():region_list():iter() do
      if region:length():samples() > 0 then recording = region end
    end
  end
  if recording then break end
end
assert(recording, "nothing was recorded")
track:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
print("recorded " .. recording:source(0):to_filesource():path() .. " " ..
      recording:source(1):to_filesource():path())

-- The engine runs a track's plug-ins on silence while the transport stands;
-- an inactive track is left alone, and bounces all the same.
track:set_active(false, nil)
ARDOUR.LuaAPI.usleep(100000)
local info = ARDOUR.LuaAPI.new_plugin_info(uri, ARDOUR.PluginType.LV2)
for preset in info:get_presets():iter() do print("preset " .. preset.uri .. " " .. preset.label) end

local start = recording:position():samples()
local finish = start + recording:length():samples()
local processor = nil
for word in programs:gmatch("%d+") do
  local program = tonumber(word)
  if processor then track:remove_processor(processor, nil, true) end
  processor = ARDOUR.LuaAPI.new_plugin(Session, uri, ARDOUR.PluginType.LV2, "")
  assert(not processor:isnil(), "Ardour cannot load " .. uri)
  track:add_processor_by_index(processor, 0, nil, true)
  local plugin = processor:to_insert():plugin(0)
  local preset = plugin:preset_by_uri(string.format("%s#program-%02d", uri, program))
  assert(preset and preset.valid, "no preset " .. program)
  plugin:load_preset(preset)
  local bounced = track:bounce_range(start, finish, ARDOUR.InterThreadInfo(), processor, true,
                                     "bounce", "bounce")
  assert(not bounced:isnil(), "the bounce through program " .. program .. " failed")
  print("bounced " .. program .. " " .. bounced:source(0):to_filesource():path() .. " " ..
        bounced:source(1):to_filesource():path())
end
close_session()
quit()

-- Run by ardour7-lua (Ardour's headless Lua session tool) for
-- ardour_vst3_test.sh. Makes a session on the dummy audio backend, records a
-- second and a half of its sine sweep on a stereo track (both inputs from the
-- first capture port, so that a mono file holds the input), then puts the
-- VST3 plug-in of class CRUMBLER_CLASS_ID on the track, lists its presets,
-- loads the factory program that CRUMBLER_PROGRAM names by number, sets the
-- parameters CRUMBLER_SETTINGS lists ("INDEX=VALUE ...", values 0 to 1 as
-- the VST 2.4 edition takes them) and bounces the recording through it. The
-- plug-in processes nothing before the bounce, so that it starts as a new
-- instance in a new process does, the same way as the VST 2.4 render it is
-- compared with. Prints one line per fact:
--   preset URI LABEL
--   recorded LEFT_PATH RIGHT_PATH
--   bounced LEFT_PATH RIGHT_PATH
local classId = os.getenv("CRUMBLER_CLASS_ID")
local folder = os.getenv("CRUMBLER_SESSION")
local program = tonumber(os.getenv("CRUMBLER_PROGRAM"))
local settings = os.getenv("CRUMBLER_SETTINGS") or ""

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
-- captured audio is written, in the engine's and the disk thread's time.
local recording = nil
for _ = 1, 100 do
  ARDOUR.LuaAPI.usleep(100000)
  if not Session:transport_rolling() then
    for region in track:playlist():region_list():iter() do recording = region end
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
local processor = ARDOUR.LuaAPI.new_plugin(Session, classId, ARDOUR.PluginType.VST3, "")
assert(not processor:isnil(), "Ardour cannot load the VST3 class " .. classId)
track:add_processor_by_index(processor, 0, nil, true)
local plugin = processor:to_insert():plugin(0)

-- The factory programs are the presets "VST3-P:CLASS:NNNN".
for index = 0, 127 do
  local preset = plugin:preset_by_uri(string.format("VST3-P:%s:%04d", classId, index))
  if not preset or not preset.valid then break end
  print("preset " .. preset.uri .. " " .. preset.label)
end
local preset = plugin:preset_by_uri(string.format("VST3-P:%s:%04d", classId, program))
assert(preset and preset.valid, "no preset " .. program)
plugin:load_preset(preset)

-- Ardour's controls hold plain values: a stepped parameter's step number.
for index, value in settings:gmatch("(%d+)=([%d.]+)") do
  local _, refs = plugin:get_parameter_descriptor(tonumber(index), ARDOUR.ParameterDescriptor())
  local range = refs[2]
  ARDOUR.LuaAPI.set_processor_param(processor, tonumber(index),
                                    range.lower + tonumber(value) * (range.upper - range.lower))
end

local start = recording:position():samples()
local finish = start + recording:length():samples()
local bounced = track:bounce_range(start, finish, ARDOUR.InterThreadInfo(), processor, true,
                                   "bounce", "bounce")
assert(not bounced:isnil(), "the bounce failed")
print("bounced " .. bounced:source(0):to_filesource():path() .. " " ..
      bounced:source(1):to_filesource():path())
close_session()
quit()

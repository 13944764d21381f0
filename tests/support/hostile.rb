# Calls every method of every class in random order with hostile arguments. Any result and any script error will do;
# the player only has to get to the end. It needs the files of tests/fixtures/one_of_each.rb.
#
# Arguments that a method accepted are remembered and tried again with one of them changed, so that the calls get
# past the checks and deep into the player.
class Hostile
  MODULES = [Audio, Graphics, Input, Input::Controller, LVX, Mouse].freeze

  # Each class, and arguments that its `new` accepts.
  CLASSES = {
    Audio_Slot => [4], Bitmap => ["picture"], Color => [9, 99, 200], ColorArray => [], Font => [], Geometry => [],
    Input::Controller::State => [], L2D => %w[doll/ doll.model3.json], Plane => [], Rect => [0, 0, 40, 30],
    Spine => %w[rig.atlas rig.skel], Sprite => [], Table => [5, 4, 4], Tilemap => [], Tone => [9, -99, 0, 50],
    Viewport => [], Window => [0, 0, 90, 70]
  }.freeze

  # No size in between, at which a call is merely slow.
  NUMBERS = [0, 0, 1, 1, 2, 3, -1, -2, 7, 32, 100, 255, 256, -300, 65_536, 2**30 - 1, 2**30, 2**31 - 1, -2**31, 2**31,
             2**70, 0.5, -0.5, 1e-30, 1e30, -1e300, Float::NAN, Float::INFINITY, -Float::INFINITY].freeze
  TEXTS = ["", "picture", "beep", "tune", "clip", "rig.atlas", "rig.json", "doll/", "doll.model3.json", "walk", "plain",
           "root", "step", "Hold", "glad", "head", "Slide", "Video", "Transition", "tone", "tex", "Arial", "C", "%s%n",
           "\#{exit}\"\\", "a\0b", "\xFF\xFE", "文字", "x" * 700].freeze
  OTHERS = [nil, nil, true, true, false, :C, :L, :none, [], [1, 0.5, 2**40], ["plain", "Arial"], [nil], {}, 1..2].freeze

  # How many of a hundred calls go ahead, for the methods that are slow here whatever they are given.
  RARE = { __reset__: 2, add_shader: 2, radial_blur: 10, resize_screen: 10, resize_window: 10, "vsync=": 5,
           toggle_fullscreen: 5, "fullscreen=": 10, play_movie: 15, start_video: 30, save_png: 30 }.freeze

  # These wait for as many frames as they are told to.
  WAITING = %i[wait fadein fadeout transition].freeze

  # Calls that chance would be slow to get right. A class stands for one of its objects.
  FIRST_STEPS = {
    "==": [Tone], "===": [Tone], eql?: [Tone], "[]=": [1, Color], _load: ["\0" * 32],
    add_child: [Sprite], add_shader: ["", ""], "bitmap=": [Bitmap],
    blt: [1, 2, Bitmap, Rect, 99], clear_rect: [Rect], "color=": [Color], "cursor_rect=": [Rect],
    draw_text: [0, 0, 50, 20, "Text", 1], draw_text_gradient: [Rect, "文字", Color, Color], fill_rect: [1, 2, 30, 30, Color],
    "flags=": [Table], flash: [Color, 3], "flash_data=": [Table], gradient_fill_rect: [Rect, Color, Color, true],
    hit_test: ["head", 1, 1], load_data: ["x" * 64, 9], "map_data=": [Table], play_movie: ["clip"], remove_child: [Sprite], set: [1, 2, 30, 30],
    resize_screen: [100, 32], resize_window: [100, 32], save_data: [+"x" * 64, 9], set_animation: [0, "walk", true],
    set_bone_position: ["root", 1, 1], set_effect_param: ["tex", Bitmap], set_filter: [0, 0, [1, 0.5]],
    set_keys_from_flag: [:C, [1, 2]], set_motion: ["Hold", 0, true], set_param: ["Slide", 1, 1], set_pixel: [1, 1, Color],
    set_point_color: [0, 1, Color], set_point_position: [0, 1, 50, 50, 0.5, 1], set_point_texcoord: [0, 1, 1, 1],
    set_transform_matrix: [1] * 16, start_video: ["clip"], stretch_blt: [Rect, Bitmap, Rect, 99], "tone=": [Tone],
    transition: [1, "picture", 40], "viewport=": [Viewport]
  }.freeze

  def initialize(seed)
    @random = Random.new(seed)
    @objects = CLASSES.keys.to_h { [_1, []] }.compare_by_identity
    @accepted = Hash.new { |all, target| all[target] = [] }
    @targets = MODULES.flat_map { |owner| owner.singleton_methods(false).sort.map { [:singleton, owner, _1] } } +
               CLASSES.keys.flat_map { |owner| methods_of(owner) }
    restore_pace
  end

  # The calls that have returned, whether they accepted their arguments or raised a script error.
  attr_reader :calls_made

  def run(calls)
    @calls_made = 0
    while @calls_made < calls
      target = pick(@targets)
      next unless chance(RARE.fetch(target.last, 100))

      attempt { call(target) }
      @calls_made += 1
      between_calls(@calls_made)
    end
    @calls_made
  end

  # The methods that never got arguments which they accepted.
  def never_accepted = @targets.select { @accepted[_1].empty? }.map { |_, owner, name| "#{owner}##{name}" }

  private

  def methods_of(owner)
    # Of the runtime's own classes, only what the player implements or may be looking at.
    return %i[initialize resize [] []=].map { [:instance, owner, _1] } if owner == Table
    return [[:instance, owner, :set]] if owner == Rect

    own = owner.instance_methods(false) | owner.private_instance_methods(false)
    own.sort.map { [:instance, owner, _1] } + owner.singleton_methods(false).sort.map { [:singleton, owner, _1] }
  end

  def pick(list) = list[@random.rand(list.size)]

  def chance(percent) = @random.rand(100) < percent

  def attempt
    yield
  rescue StandardError, NoMemoryError
    nil
  end

  def call(target)
    kind, owner, name = target
    receiver = kind == :singleton ? owner : object_of(owner)
    arguments = arguments_for(target, receiver)
    arguments[0] = pick([-2**31, 0, 1, 2, nil]) if WAITING.include?(name) && arguments.any?
    result = receiver.send(name, *arguments) { |colors| inside_block(colors) }
    keep_at_most(@accepted[target], arguments, 6)
    keep_at_most(@objects[result.class], result, 8) if @objects.key?(result.class)
  ensure
    restore_pace if owner == Graphics
    Font.default_name = "Arial" if name == :default_name= && chance(90)
  end

  def keep_at_most(list, item, size) = list.size < size ? list << item : list[@random.rand(size)] = item

  def arguments_for(target, receiver)
    _, owner, name = target
    first_step = { initialize: CLASSES[owner], initialize_copy: [owner] }.fetch(name) { FIRST_STEPS[name] }
    model = pick([*@accepted[target], first_step, nil])
    arity = receiver.method(name).arity
    return Array.new(arity >= 0 && chance(95) ? arity : @random.rand(7)) { value } unless model

    # Now and then a fresh object takes the place of one that has been through a lot since.
    arguments = model.map { @objects.key?(_1.class) && chance(50) ? _1.class : _1 }
    arguments.map! { @objects.key?(_1) ? object_of(_1) : _1 }
    arguments[@random.rand(arguments.size)] = value if arguments.any? && chance(60)
    chance(10) ? arguments << value : arguments
  end

  def value
    case @random.rand(100)
    when 0...45 then pick(NUMBERS)
    when 45...60 then pick(TEXTS).dup
    when 60...70 then pick(OTHERS)
    when 70...73 then saboteur
    else object_of(pick([*CLASSES.keys, Bitmap, Bitmap, Color, Color, Rect, Rect]))
    end
  end

  # Disposes, collects or draws while it is being converted.
  def saboteur
    mischief = lambda do |result|
      attempt { pick(pick(@objects.values))&.dispose }
      chance(10) ? GC.start : (Graphics.update if chance(10))
      result
    end
    Class.new(Numeric) do
      { to_int: 1, to_f: 1.0, to_str: "picture", to_s: "text" }.each do |conversion, result|
        define_method(conversion) { mischief.call(result) }
      end
    end.new
  end

  # One in use, a new one, or one that was never initialised. The one whose place it takes is abandoned.
  def object_of(owner)
    known = @objects[owner]
    return pick(known) if known.any? && chance(92)

    object = (attempt { make(owner) } if chance(85)) || owner.allocate
    keep_at_most(known, object, 8)
    object
  end

  def make(owner)
    return pick(Input::Controller.states) if owner == Input::Controller::State
    return Table.new(*pick([[5, 4, 4], [5, 4], [8192]])).tap { scribble_on(_1) } if owner == Table

    owner.new(*CLASSES[owner]).tap do |object|
      object.bitmap = object_of(Bitmap) if object.respond_to?(:bitmap=)
      object.windowskin = object_of(Bitmap) if owner == Window
      object.bitmaps.fill(object_of(Bitmap), 0, 9) if owner == Tilemap
    end
  end

  def scribble_on(table)
    sizes = [table.xsize, table.ysize, table.zsize].take_while { _1 > 1 }
    40.times { table[*sizes.map { |size| @random.rand(size) }] = @random.rand(9000) }
  end

  def inside_block(colors)
    return unless colors.is_a?(ColorArray)

    @objects[ColorArray] = [colors]
    targets = @targets.select { |_, owner, name| owner == ColorArray || (owner == Bitmap && name == :dispose) }
    8.times { attempt { call(pick(targets)) } }
  end

  def between_calls(made)
    attempt { Graphics.update } if made % 100 == 0
    GC.start(immediate_sweep: chance(50)) if made % 700 == 0
  end

  def restore_pace
    Graphics.frame_rate = 1_000_000
    Graphics.background_exec = true
  end
end

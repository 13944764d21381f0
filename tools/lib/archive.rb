# The archive format of the stand-in runtime; standins/runtime/README.md describes it.
module Archive
  # files: a hash from name to bytes
  def self.pack(files)
    counted = ->(bytes) { [bytes.bytesize].pack("V") + bytes.b }
    "LVXA".b + files.map { |name, bytes| counted[name] + counted[bytes] }.join
  end

  def self.pack_folder(folder)
    names = Dir.glob("**/*", base: folder).select { |name| File.file?(File.join(folder, name)) }
    pack(names.to_h { |name| [name, File.binread(File.join(folder, name))] })
  end
end

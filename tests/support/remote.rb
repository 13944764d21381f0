# The script's side of `Player#ask`: evaluates each request in `context`, and runs the block in between.
def serve(context)
  1.step do |number|
    yield until File.exist?("request-#{number}")
    reply = begin
      [nil, context.eval(File.read("request-#{number}"))]
    rescue StandardError => error
      ["#{error.class}: #{error.message.dup.force_encoding("UTF-8")}"]
    end
    File.binwrite("reply", (Marshal.dump(reply) rescue Marshal.dump([nil, reply.last.inspect])))
    File.rename("reply", "reply-#{number}")
  end
end

-- Runs the LÖVE peer scene named by PEER_MAIN (its main.lua) as it is, and
-- tells on standard error the wall clock time at which its first frame was
-- presented, in the same words as quarry --verbose, for bench/side_by_side.sh.
local haveSocket, socket = pcall(require, "socket")
dofile(os.getenv("PEER_MAIN"))
local present, shown = love.graphics.present, false
love.graphics.present = function(...)
  present(...)
  if not shown then
    shown = true
    io.stderr:write(string.format("first frame presented (wall clock %.6f)\n",
                                  haveSocket and socket.gettime() or os.time()))
  end
end
